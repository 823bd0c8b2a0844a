#include "evdelpmgrup.h"

const char* evdelpmgrup::summary()
{
    return fmtsummary("DeleteGroup(%s)", txt.text());
}
