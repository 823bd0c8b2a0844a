#include "evuser.h"

const char* evuser::summary()
{
    return "ExecuteUserCode(...)";
}
