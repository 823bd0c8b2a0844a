#include "evselcs.h"

const char* evselcs::summary()
{
    return "SelectComponents(...)";
}
