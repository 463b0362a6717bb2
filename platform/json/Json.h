// Everything for reading and writing JSON: records (Fields, Read, Write), trees (Value, Parse)
// and string escaping.
#pragma once

#include "platform/json/Error.h"
#include "platform/json/Escape.h"
#include "platform/json/Fields.h"
#include "platform/json/Parse.h"
#include "platform/json/Read.h"
#include "platform/json/Value.h"
#include "platform/json/Write.h"
