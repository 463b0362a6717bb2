// The eight Client calls of the stand-in game backend. The server has already checked the method,
// the content type, that the body is a JSON object and, for session calls, the session ticket;
// each call checks its own members and answers in the service's envelope.
#pragma once

#include <string>

#include "services/BackendStore.h"
#include "services/Exchange.h"

namespace zarvo::services {

struct CallContext {
    const std::string& titleId;  // from the request path
    const Incoming& in;
    BackendPlayer* player;  // the session's player on session calls, else null
    bool allowClientStatistics;
};

// Calls without a session.
Answer AnswerLogin(const CallContext& call, BackendStore& store);
Answer AnswerRegister(const CallContext& call, BackendStore& store);
Answer AnswerRecoveryEmail(const CallContext& call, BackendStore& store);
// Session calls.
Answer AnswerAccountInfo(const CallContext& call, BackendStore& store);
Answer AnswerTitleNews(const CallContext& call, BackendStore& store);
Answer AnswerGetStatistics(const CallContext& call, BackendStore& store);
Answer AnswerUpdateStatistics(const CallContext& call, BackendStore& store);
Answer AnswerUpdateUserData(const CallContext& call, BackendStore& store);

}  // namespace zarvo::services
