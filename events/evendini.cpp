/*
 * Gives the marker that closes the INI steps a constant summary.
 */
#include "evendini.h"

const char* evendini::summary()
{
    return "HideINIMsgDlg()";
}
