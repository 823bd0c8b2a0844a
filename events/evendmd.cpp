/*
 * Gives the marker that hides the message dialog a constant summary.
 */
#include "evendmd.h"

const char* evendmd::summary()
{
    return "HideUsrMsgDlg(...)";
}
