#include "evdelpmitem.h"

const char* evdelpmitem::summary()
{
    return fmtsummary("DeleteItem(%s)", txt2.text());
}
