/*
 * Gives this marker event a constant summary, with no formatting involved.
 */
#include "evbegini.h"

const char* evbegini::summary()
{
    return "ShowINIMsgDlg()";
}
