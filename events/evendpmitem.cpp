/*
 * Gives the marker that closes the program-item steps a constant summary.
 */
#include "evendpmitem.h"

const char* evendpmitem::summary()
{
    return "HidePMItemMsgDlg()";
}
