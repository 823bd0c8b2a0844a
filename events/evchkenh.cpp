#include "evchkenh.h"

const char* evchkenh::summary()
{
    return fmtsummary("%s = CheckIn386EnhancedMode()", txt.text());
}
