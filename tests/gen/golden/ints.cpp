/*
 * Runs an install script one numbered step at a time: doitcom gets a step number, and its cases
 * either fill the variables or show a welcome dialog that prints them. The values live in two
 * arrays the object owns, and the macros further down let the step code use them like plain
 * variables. fetchvari and fetchvart find the same storage by name, so a change made through their
 * pointers is seen by the steps.
 */
#include "std.h"

#ifndef __ZQTEST_H
#include "zqtest.h"
#endif
#ifndef __ZQEXIT_H
#include "zqexit.h"
#endif
#ifndef __EVAUTOX_H
#include "evautox.h"
#endif

#include "zquser.h"

// These counts must equal the entries of ivars and tvars. They size the storage and bound the
// lookups, so a larger count would read past the name tables.
enum
{
   noivs = 3,
   notvs = 1
};

static char *tvars[] =
{
   "name"
};

static char *ivars[] =
{
   "count",
   "neg",
   "least"
};

class zqtcom: public zqtest
{
   int *ivmem;

   char **tvmem;

   public:

   zqtcom();
  ~zqtcom();

   int Welcome(welstruct & /*s*/)
   {
      return 0;
   }
   void Instsf()
   {

   }
   BOOL Selcomps()
   {
      return 0;
   }
   BOOL Moddos(moddosstruct & /*s*/)
   {
      return 0;
   }
   BOOL doitcom(DWORD i, int * r);
   int  *fetchvari(char n[], BOOL canadd);
   char *fetchvart(char n[], BOOL canadd);
};

zqtcom::zqtcom()
{
   int i;

   ivmem = new int[noivs];

   // new int[] leaves the values unset, so they are zeroed before a step or a lookup can read
   // them.
   for (i = 0; i < noivs; i++)
   {
      ivmem[i] = 0;
   }
   tvmem = new char*[notvs];

   for (i = 0; i < notvs; i++)
   {
      tvmem[i] = new char[256];
      tvmem[i][0] = 0;
   }
}

zqtcom::~zqtcom()
{
   delete [] ivmem;

   for (int i = 0; i < notvs; i++)
   {
      delete [] tvmem[i];
   }
   delete [] tvmem;
}

int *zqtcom::fetchvari(char n[], BOOL /*canadd*/)
{
   int i;

   // The index in ivars is also the index in ivmem: "neg" matches at 1 and gives &ivmem[1]. Case
   // matters, and an unknown name gives null.
   for (i = 0; i < noivs; i++)
   {
      if (!strcmp(ivars[i], n))
      {
         return &ivmem[i];
      }
   }
   return 0;
}

char *zqtcom::fetchvart(char n[], BOOL /*canadd*/)
{
   int i;

   for (i = 0; i < notvs; i++)
   {
      if (!strcmp(tvars[i], n))
      {
         return tvmem[i];
      }
   }
   return 0;
}

ictrller *makeic()
{
   return new zqtcom;
}

// Each macro replaces its word in all the code below it, so they stand after the class and the
// lookups.
#define count	(ivmem[0])
#define neg	(ivmem[1])
#define least	(ivmem[2])

#define name	(tvmem[0])

BOOL zqtcom::doitcom(DWORD PARAMi, int *PARAMr)
{
   *PARAMr = exerr;
   switch (PARAMi)
   {
      case 4:
      {
         count = 42;
         neg = -7;
         // 2147483648 does not fit a 32-bit int, so the lowest value is written as -2147483647
         // minus 1.
         least = -2147483647 - 1;
         strcpy(name, "x%dy");
         break;
      }
      
      case 5:
      {
         welstruct LOCALws;
         LOCALws.sfm = 0;
         snprintf(LOCALws.msg, 256, "Copied %d files", count);
         // wlquit gives 0. An answer other than the two listed leaves by the break and returns 1,
         // as wlok does.
         switch (welcome(LOCALws))
         {
            case wlok:
               return 1;
            case wlquit:
               return 0;
         }
         break;
      }
      
      case 6:
      {
         welstruct LOCALws;
         LOCALws.sfm = 0;
         snprintf(LOCALws.msg, 256, "%d", count);
         switch (welcome(LOCALws))
         {
            case wlok:
               return 1;
            case wlquit:
               return 0;
         }
         break;
      }
      
      case 7:
      {
         welstruct LOCALws;
         LOCALws.sfm = 0;
         snprintf(LOCALws.msg, 256, "%d%%", count);
         switch (welcome(LOCALws))
         {
            case wlok:
               return 1;
            case wlquit:
               return 0;
         }
         break;
      }
      
      case 8:
      {
         welstruct LOCALws;
         LOCALws.sfm = 0;
         // name is an argument and not part of the format, so the %d in its value stays text:
         // "x%dy: 42, -7$".
         snprintf(LOCALws.msg, 256, "%s: %d, %d$", name, count, neg);
         switch (welcome(LOCALws))
         {
            case wlok:
               return 1;
            case wlquit:
               return 0;
         }
         break;
      }
      
      case 9:
      {
         welstruct LOCALws;
         LOCALws.sfm = 0;
         snprintf(LOCALws.msg, 256, "%d%d", count, neg);
         switch (welcome(LOCALws))
         {
            case wlok:
               return 1;
            case wlquit:
               return 0;
         }
         break;
      }
      
      case 10:
      {
         welstruct LOCALws;
         LOCALws.sfm = 0;
         snprintf(LOCALws.msg, 256, "%d", least);
         switch (welcome(LOCALws))
         {
            case wlok:
               return 1;
            case wlquit:
               return 0;
         }
         break;
      }
      
   }
   return 1;
}

