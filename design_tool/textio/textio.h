// The text layer: free-form input, records and fields, files, run termination.
#pragma once

#include "textio/channel_numbers.h"
#include "textio/console.h"
#include "textio/fields.h"
#include "textio/files.h"
#include "textio/freeform.h"
#include "textio/reading.h"
#include "textio/record.h"
#include "textio/termination.h"
