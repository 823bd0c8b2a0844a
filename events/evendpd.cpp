/*
 * Gives the marker that hides the progress dialog a constant summary.
 */
#include "evendpd.h"

const char* evendpd::summary()
{
    return "HideProgressDlg()";
}
