#include "evbakfile.h"

const char* evbakfile::summary()
{
    return fmtsummary("Backup(%s)", txt.text());
}
