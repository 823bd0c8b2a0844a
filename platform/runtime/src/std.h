// What every installer source needs first: the Windows API and the C library.
#ifndef __STD_H
#define __STD_H

#include <windows.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#endif
