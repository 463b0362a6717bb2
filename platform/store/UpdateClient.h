// The store's update client: check for a newer version, start its update flow, complete it.
// Made by AppStore::CreateUpdateClient. Frame loop only.
#pragma once

#include "platform/store/PendingOperation.h"
#include "platform/store/StoreCodes.h"

namespace zarvo::store {

class AppStore;

using UpdateInfoOperation = PendingOperation<UpdateInfo, UpdateError>;
// The request of a started update; the app reads its done flag only.
using UpdateRequest = PendingOperation<Done, UpdateError>;
using CompleteOperation = PendingOperation<Done, UpdateError>;

class UpdateClient {
  public:
    explicit UpdateClient(AppStore& store) : store_(store) {}

    UpdateInfoOperation RequestUpdateInfo();
    UpdateRequest StartUpdate(const UpdateInfo& info, UpdateOptions options);
    CompleteOperation CompleteUpdate();

  private:
    AppStore& store_;
};

}  // namespace zarvo::store
