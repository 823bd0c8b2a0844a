// Small numeric helpers.
#pragma once

#include <stdint.h>

int imin(int a, int b);
int imax(int a, int b);
int inrange(int x, int lo, int hi);         // lo <= x <= hi
int iround(double x);                       // adds 0.5, truncates toward zero
double dhypot(double a, double b);
double ddistance(double x1, double y1, double x2, double y2);
int ihypot(int dx, int dy);
int idistance(int x1, int y1, int x2, int y2);
double dmin(double a, double b);
double dmax(double a, double b);
int dinrange(double x, double lo, double hi);
double dabs(double x);
double todegrees(double x);
double toradians(double x);
int imod(int x, int m);                     // in 0..m-1; 0 when m is 0
double wrapangle(double a);                 // in [0, 2 pi)
void swapint(int* a, int* b);
void swapintpair(int* a, int* b);           // swaps the pairs a[0], a[1] and b[0], b[1]
void* copyrect(void* dst, const void* src); // one rectangle: 16 bytes
intptr_t lparamof(const void* p);           // the pointer as a message parameter
