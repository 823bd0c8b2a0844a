/*
 * Runs a project's steps from a switch on their index, with the project's variables held in two
 * arrays that the name tables, macros and lookups address by the same position. The constructor
 * allocates and clears both, so steps start from zeros and empty texts. doitcom() reports through
 * its return value and *PARAMr together.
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
   noivs = 1,
   notvs = 2
};

// Position is the link: "user" is entry 1 here and tvmem[1] in its macro, so reordering only one
// makes lookups and steps use different variables.
static char *tvars[] =
{
   "windir",
   "user"
};

static char *ivars[] =
{
   "isyes"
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

// From here on these names are replaced wherever they stand as identifiers, so no later local may
// be called user.
#define isyes	(ivmem[0])

#define windir	(tvmem[0])
#define user	(tvmem[1])

BOOL zqtcom::doitcom(DWORD PARAMi, int *PARAMr)
{
   *PARAMr = exerr;
   // An index without a case returns 1 with exerr still in *PARAMr.
   switch (PARAMi)
   {
      case 3:
      {
         strcpy(user, "Ann");
         isyes = 0 + 1 + 1 + 1 + 1 + 1 + 1 + 1 + 1 + 1 + 1 + 1 + 1 + 1 + 1 + 1 + 1 + 1 + 1 + 1 + 1 + 1 + 1 + 1 + 1 + 1 + 1 + 1 + 1 + 1 + 1 + 1 + 1 + 1 + 1 + 1 + 1 + 1 + 1 + 1 + 1 + 1 + 1 + 1 + 1 + 1 + 1 + 1 + 1 + 1 + 1 + 1 + 1 + 1 + 1 + 1 + 1 + 1 + 1 + 1 + 1 + 1 + 1 + 1 + 1 + 1 + 1 + 1 + 1 + 1 + 1;
         // the end
         break;
      }
      
      case 4:
      {
         welstruct LOCALws;
         LOCALws.sfm = 0;
         // The fixed text takes 16 characters, so a user longer than 239 is cut to keep 255 plus
         // the terminator.
         snprintf(LOCALws.msg, 256, "Hello %s, welcome!", user);
         switch (welcome(LOCALws))
         {
            case wlok:
               return 1;
            case wlquit:
               return 0;
         }
         break;
      }
      
      case 5:
      {
         return selcomps();
      }
      
      case 6:
      {
         stcpath LOCALp;
         moddosstruct LOCALmd;
         
         // The switch index also picks the entry in zqd.vs; a failed evaluation returns 0 before
         // moddos() is reached.
         if (!evalt(((evautox*)zqd.vs[PARAMi])->autox, &LOCALp))
         {
            return 0;
         }
         LOCALmd.iscfig = 1;
         LOCALmd.issilent = 0;
         LOCALmd.isappend = 1;
         LOCALmd.addp.set(LOCALp);
         return moddos(LOCALmd);
      }
      
      case 7:
      {
         welstruct LOCALws;
         LOCALws.sfm = 1;
         lstrcpynA(LOCALws.msg, user, 256);
         // Results other than wlok and wlquit go on to instsf(), and *PARAMr changes from exerr to
         // exstay.
         switch (welcome(LOCALws))
         {
            case wlok:
               return 1;
            case wlquit:
               return 0;
         }
         instsf();
         *PARAMr = exstay;
         return 0;
      }
      
   }
   return 1;
}

