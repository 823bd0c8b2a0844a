// Set to refuse the next array the program takes with new (std::nothrow);
// cleared when it was refused.
#pragma once

extern int failnextarray;
