#include "platform/web/Web.h"

#include <curl/curl.h>
