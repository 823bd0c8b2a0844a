/*
 * Supplies a constant summary for the marker that opens registry steps.
 */
#include "evbegreg.h"

const char* evbegreg::summary()
{
    return "ShowRegMsgDlg()";
}
