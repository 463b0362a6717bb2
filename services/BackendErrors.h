// The errors the stand-in game backend answers with, with the service's names, codes and texts.
#pragma once

#include <string>
#include <string_view>

#include "services/BackendEnvelope.h"

namespace zarvo::services {

BackendError InvalidParamsError(ErrorDetailList details);
BackendError InvalidTitleIdError();
BackendError NotAuthenticatedError();
BackendError AccountNotFoundError();
BackendError InvalidEmailOrPasswordError();
BackendError EmailAddressNotAvailableError();
BackendError UsernameNotAvailableError();
BackendError NameNotAvailableError();
BackendError ClientStatisticsNotAllowedError();
BackendError ThrottledError(int retryAfterSeconds);
BackendError InvalidContentTypeError();
BackendError InvalidRequestError(std::string message, int httpCode = 400);
BackendError UnknownEndpointError(std::string_view path);
BackendError DuplicateStatisticNameError(std::string_view name);
BackendError StatisticVersionError(bool tooNew);
// What the service says when it fails with `status` on its own (the status fault).
BackendError StatusFaultError(int status);

}  // namespace zarvo::services
