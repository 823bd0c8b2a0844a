/*
 * Supplies a controller for a project without variables or step code: makeic() hands out a zqtcom
 * whose lookups find nothing and whose doitcom() answers 1 for every index.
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

enum
{
   noivs = 0,
   notvs = 0
};

static char *tvars[] =
{
};

static char *ivars[] =
{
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

   // With a count of 0, new[] still returns a non-null pointer that the destructor must release.
   ivmem = new int[noivs];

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

// Gives 0 for every name, as the loop ends before its first comparison.
int *zqtcom::fetchvari(char n[], BOOL /*canadd*/)
{
   int i;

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



// The caller's result variable is left untouched, so it must not be read as set here.
BOOL zqtcom::doitcom(DWORD /*i*/, int * /*r*/)
{
   return 1;
}

