/*
 * Supplies a constant summary for the marker that opens program-item steps.
 */
#include "evbegpmitem.h"

const char* evbegpmitem::summary()
{
    return "ShowPMItemMsgDlg()";
}
