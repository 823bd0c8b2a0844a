/*
 * Holds an installer script as one class, with each numbered step a case of doitcom, while makeic
 * hands out the object through its base type. Steps share their text variables through tvmem, so
 * step 2 has to run before the welcome steps that print name and name2, or they print empty
 * strings. The text matches what the generator writes for the "tricky" scene, which the golden
 * test compares character for character.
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

// The constructor, the destructor and both lookups take their loop bounds from these counts, so
// each must equal the entries of its name table.
enum
{
   noivs = 0,
   notvs = 2
};

// The position is the link: tvars[1] is "name2", its buffer is tvmem[1], and the macro name2 uses
// the same index.
static char *tvars[] =
{
   "name",
   "name2"
};

static char *ivars[] =
{
};

class zqtcom: public zqtest
{
   int *ivmem;

   // Owns notvs separate buffers of 256 characters each, terminator included.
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

   // With noivs 0 this is a valid zero-length allocation: it has no element to read, but still
   // takes delete [].
   ivmem = new int[noivs];

   for (i = 0; i < noivs; i++)
   {
      ivmem[i] = 0;
   }
   tvmem = new char*[notvs];

   for (i = 0; i < notvs; i++)
   {
      tvmem[i] = new char[256];
      // An empty string from the start lets a step print the variable before anything has set it.
      tvmem[i][0] = 0;
   }
}

zqtcom::~zqtcom()
{
   delete [] ivmem;

   // The buffers go first, since their addresses are held only in the array deleted after the
   // loop.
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

// Matches the exact spelling, case included, and returns the live buffer, not a copy, so writes
// through it change the variable. An unknown name gives 0 whatever canadd says.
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


// Script code uses its variables by bare name through these macros, which work only inside members
// of zqtcom. They replace every later identifier of that spelling.
#define name	(tvmem[0])
#define name2	(tvmem[1])

BOOL zqtcom::doitcom(DWORD PARAMi, int *PARAMr)
{
   *PARAMr = exerr;
   // Steps 0 and 1, the two variable prompts, have no case and fall through to the final return 1.
   switch (PARAMi)
   {
      case 2:
      {
         strcpy(name, "World");
         strcpy(name2, "x%sy");
         break;
      }
      
      case 3:
      {
         // The braces give each case its own LOCALws, so the name can recur and no case label
         // jumps past its initialization.
         welstruct LOCALws;
         LOCALws.sfm = 0;
         snprintf(LOCALws.msg, 256, "Hello %s!", name);
         switch (welcome(LOCALws))
         {
            case wlok:
               return 1;
            case wlquit:
               return 0;
         }
         // Reached when welcome returns neither wlok nor wlquit; the step then ends with 1 as
         // well.
         break;
      }
      
      case 4:
      {
         welstruct LOCALws;
         LOCALws.sfm = 0;
         snprintf(LOCALws.msg, 256, "100%% sure");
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
         welstruct LOCALws;
         LOCALws.sfm = 0;
         snprintf(LOCALws.msg, 256, "$5 and a $ alone, at the end $");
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
         snprintf(LOCALws.msg, 256, "say \"hi\"");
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
         snprintf(LOCALws.msg, 256, "C:\\dir\\file\\");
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
         snprintf(LOCALws.msg, 256, "tab\there");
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
         snprintf(LOCALws.msg, 256, "line1\r\nline2\n");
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
         // Gives "Worlds and x%sy": the %s inside name2 is argument data, so snprintf copies it
         // unread.
         snprintf(LOCALws.msg, 256, "%ss and %s", name, name2);
         switch (welcome(LOCALws))
         {
            case wlok:
               return 1;
            case wlquit:
               return 0;
         }
         break;
      }
      
      case 11:
      {
         welstruct LOCALws;
         LOCALws.sfm = 0;
         snprintf(LOCALws.msg, 256, "%%s%%n%%d");
         switch (welcome(LOCALws))
         {
            case wlok:
               return 1;
            case wlquit:
               return 0;
         }
         break;
      }
      
      case 12:
      {
         welstruct LOCALws;
         LOCALws.sfm = 0;
         // Only $name was a reference here; the result is "$1 $_ $World".
         snprintf(LOCALws.msg, 256, "$1 $_ $%s", name);
         switch (welcome(LOCALws))
         {
            case wlok:
               return 1;
            case wlquit:
               return 0;
         }
         break;
      }
      
      case 13:
      {
         welstruct LOCALws;
         LOCALws.sfm = 0;
         // Each \? keeps the question marks from forming a trigraph. Read as a backslash, it would
         // pair with the next one, and the quote would end the string early.
         snprintf(LOCALws.msg, 256, "ok \?\?/\"); ExitProcess(7); //");
         switch (welcome(LOCALws))
         {
            case wlok:
               return 1;
            case wlquit:
               return 0;
         }
         break;
      }
      
      case 14:
      {
         welstruct LOCALws;
         LOCALws.sfm = 0;
         snprintf(LOCALws.msg, 256, "\?\?= \?\?( \?\?) \?\?< \?\?> \?\?- \?\?' \?\?! \?\?\?");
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

