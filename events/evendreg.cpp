/*
 * Gives the marker that closes the registry steps a constant summary.
 */
#include "evendreg.h"

const char* evendreg::summary()
{
    return "HideRegMsgDlg()";
}
