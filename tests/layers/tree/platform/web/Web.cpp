#include <curl/curl.h>

#include "platform/web/Web.h"
