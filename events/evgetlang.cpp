#include "evgetlang.h"

const char* evgetlang::summary()
{
    return fmtsummary("%s = GetLanguageID()", txt.text());
}
