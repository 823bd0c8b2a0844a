#include "evchkmth.h"

const char* evchkmth::summary()
{
    return fmtsummary("%s = CheckExist80x87()", txt.text());
}
