#include "gensrc.h"

#include <cstring>

#include "dlgprog.h"
#include "everror.h"
#include "fileops.h"
#include "filetime.h"
#include "inifile.h"
#include "installr.h"
#include "launcher.h"
#include "msgbox.h"
#include "srcwriter.h"
#include "timer.h"
#include "varlist.h"
#include "zqdoc.h"

// copyruntime picks rows 0 and 1 by position: row 0 gets the compiler's own project extension, and
// both are left alone once they exist in the user directory, so they must stay first. runtimefiles
// must equal the number of rows; a larger bound would leave rows with a null name.
const rtfile runtimetable[runtimefiles] = {
    {"zqmain.ide", 1}, {"zquser.h", 0}, {"zqmain.def", 0}, {"zqmain.rc", 0}, {"uninst.ico", 0},
    {"zqmain.lib", 1}, {"std.h", 0}, {"checker.h", 0}, {"zqtest.h", 0}, {"zqdoc.h", 0},
    {"expnode.h", 0}, {"ictrller.h", 0}, {"zqexit.h", 0}, {"fmlist.h", 0}, {"ginfo.h", 0},
    {"event.h", 0}, {"fpath.h", 0}, {"docsum.h", 0}, {"uninst.h", 0}, {"aflist.h", 0},
    {"cmlist.h", 0}, {"udlist.h", 0}, {"instldr.h", 0}, {"langset.h", 0}, {"bstrm.h", 0},
    {"dstring.h", 0}, {"sllist.h", 0}, {"iflist.h", 0}, {"dfabs.h", 0}, {"dflist.h", 0},
    {"darray.h", 0}, {"varray.h", 0}, {"saint.h", 0}, {"oprdr.h", 0}, {"bsfile.h", 0},
    {"msgdlg.h", 0}, {"timer.h", 0}, {"dlgbox.h", 0}, {"awndobj.h", 0}, {"dlgprog.h", 0},
    {"wndobj.h", 0}, {"iconobj.h", 0}, {"progbar.h", 0}, {"subclr.h", 0}, {"instscr.h", 0},
    {"keypath.h", 0}, {"xctrller.h", 0}, {"evautox.h", 0}, {"userwnd.h", 0}, {"rcldr.h", 0},
    {"thunk.h", 0}, {"winitd.h", 0}, {"installr.h", 0}, {"bmpsrc.h", 0}, {"dlgud.h", 0},
    {"env.h", 0}, {"pmdde.h", 0}, {"dderaw.h", 0}, {"ehbase.h", 0}, {"ehselcs.h", 0},
    {"ehdgrup.h", 0}, {"ehsetini.h", 0}, {"ehgetdir.h", 0}, {"ehprmyn.h", 0}, {"ehditem.h", 0},
    {"ehgetlg.h", 0}, {"ehsetreg.h", 0}, {"ehgetcd.h", 0}, {"ehgetwv.h", 0}, {"ehusrdlg.h", 0},
    {"ehwel.h", 0}, {"ehexec.h", 0}, {"ehgetspc.h", 0}, {"ehgetcpu.h", 0}, {"ehmd.h", 0},
    {"ehaskui.h", 0}, {"ehdone.h", 0}, {"ehcmpstr.h", 0}, {"ehchkmth.h", 0}, {"eharg.h", 0},
    {"ehbegpd.h", 0}, {"ehautox.h", 0}, {"ehff.h", 0}, {"ehchkenh.h", 0}, {"ehfile.h", 0},
    {"ehmsgbox.h", 0}, {"ehgetini.h", 0}, {"ehuninst.h", 0}, {"ehpmitem.h", 0}, {"ehprmstr.h", 0},
    {"ehgetreg.h", 0}, {"ehmiscf.h", 0},
};

// The class, its constructor and destructor, the variable lookups and the
// factory the runtime calls: the same in every generated source.
static const char* const fixedlines[] = {
    "class zqtcom: public zqtest",
    "{",
    "   int *ivmem;",
    "",
    "   char **tvmem;",
    "",
    "   public:",
    "",
    "   zqtcom();",
    "  ~zqtcom();",
    "",
    "   int Welcome(welstruct & /*s*/)",
    "   {",
    "      return 0;",
    "   }",
    "   void Instsf()",
    "   {",
    "",
    "   }",
    "   BOOL Selcomps()",
    "   {",
    "      return 0;",
    "   }",
    "   BOOL Moddos(moddosstruct & /*s*/)",
    "   {",
    "      return 0;",
    "   }",
    "   BOOL doitcom(DWORD i, int * r);",
    "   int  *fetchvari(char n[], BOOL canadd);",
    "   char *fetchvart(char n[], BOOL canadd);",
    "};",
    "",
    "zqtcom::zqtcom()",
    "{",
    "   int i;",
    "",
    "   ivmem = new int[noivs];",
    "",
    "   for (i = 0; i < noivs; i++)",
    "   {",
    "      ivmem[i] = 0;",
    "   }",
    "   tvmem = new char*[notvs];",
    "",
    "   for (i = 0; i < notvs; i++)",
    "   {",
    "      tvmem[i] = new char[256];",
    "      tvmem[i][0] = 0;",
    "   }",
    "}",
    "",
    "zqtcom::~zqtcom()",
    "{",
    "   delete [] ivmem;",
    "",
    "   for (int i = 0; i < notvs; i++)",
    "   {",
    "      delete [] tvmem[i];",
    "   }",
    "   delete [] tvmem;",
    "}",
    "",
    "int *zqtcom::fetchvari(char n[], BOOL /*canadd*/)",
    "{",
    "   int i;",
    "",
    "   for (i = 0; i < noivs; i++)",
    "   {",
    "      if (!strcmp(ivars[i], n))",
    "      {",
    "         return &ivmem[i];",
    "      }",
    "   }",
    "   return 0;",
    "}",
    "",
    "char *zqtcom::fetchvart(char n[], BOOL /*canadd*/)",
    "{",
    "   int i;",
    "",
    "   for (i = 0; i < notvs; i++)",
    "   {",
    "      if (!strcmp(tvars[i], n))",
    "      {",
    "         return tvmem[i];",
    "      }",
    "   }",
    "   return 0;",
    "}",
    "",
    "ictrller *makeic()",
    "{",
    "   return new zqtcom;",
    "}",
    "",
};
// Two literals without a comma between them are joined silently into one line; the count catches
// that, and has to be changed along with the text.
static_assert(sizeof fixedlines / sizeof fixedlines[0] == 95, "95 fixed lines");

static const char* const headerlines[] = {
    "#include \"std.h\"",
    "",
    "#ifndef __ZQTEST_H",
    "#include \"zqtest.h\"",
    "#endif",
    "#ifndef __ZQEXIT_H",
    "#include \"zqexit.h\"",
    "#endif",
    "#ifndef __EVAUTOX_H",
    "#include \"evautox.h\"",
    "#endif",
    "",
    "#include \"zquser.h\"",
    "",
};
static_assert(sizeof headerlines / sizeof headerlines[0] == 14, "14 header lines");

// ---- where the runtime and the settings are

static stcpath placedir;
static stcpath placeini;

// Null and an empty string both bring back the default place, since the lookups below test only
// for an empty path.
void setgenplaces(const char* progdir, const char* settings)
{
    placedir.set(progdir ? progdir : "");
    placeini.set(settings ? settings : "");
}

int genprogdir(varpath* out)
{
    if (!placedir.isempty())
        return out->set(placedir.get());
    return out->setmoduledir();
}

// Without a settings path of its own this builds on genprogdir, so setting only the program
// directory also moves the place where "quarn.ini" is looked for.
int gensettings(varpath* out)
{
    if (!placeini.isempty())
        return out->set(placeini.get());
    stcpath dir;
    return genprogdir(&dir) && out->join(dir.get(), "quarn.ini");
}

// ---- the source

static void writenames(srcwriter& w, const char* array, const varlist& vars, int isint)
{
    w.linef("static char *%s[] =", array);
    w.openblock();
    // The total is needed up front so that the last name gets no comma: with two matching names, k
    // is 1 at the first and 2 at the last.
    int total = vars.countof(isint);
    int k = 0;
    for (int i = 0; i < vars.count(); i++)
        if (vars.at(i).isint == isint) {
            k++;
            w.linef("\"%s\"%s", vars.at(i).name, k < total ? "," : "");
        }
    w.closeblock(1, 1);
}

// Maps each variable name to its slot. k counts only variables of the wanted kind, in the order
// writenames uses, because fetchvari and fetchvart find a name at index i and return slot i. With
// int A, text B, int C, the macros are A as ivmem[0], B as tvmem[0] and C as ivmem[1].
static void writedefines(srcwriter& w, const varlist& vars, int isint)
{
    int k = 0;
    for (int i = 0; i < vars.count(); i++)
        if (vars.at(i).isint == isint)
            w.linef("#define %s\t(%s[%d])", vars.at(i).name, isint ? "ivmem" : "tvmem", k++);
    w.line("");
}

// Writes the function that runs an event's code by number. It looks for code first, because
// without any the parameters would go unused, so their names are commented out and the body only
// returns 1.
static void writedoitcom(srcwriter& w, zqdoc& doc)
{
    int code = 0;
    for (event* e = doc.events.first(); e; e = evlist::next(e))
        if (e->hascode())
            code = 1;
    if (!code) {
        w.line("BOOL zqtcom::doitcom(DWORD /*i*/, int * /*r*/)");
        w.openblock();
        w.linef("return %d;", 1);
        w.closeblock(0, 1);
        return;
    }
    w.line("BOOL zqtcom::doitcom(DWORD PARAMi, int *PARAMr)");
    w.openblock();
    // Set ahead of the switch, so that a number without a case leaves exerr in the caller's
    // result.
    w.line("*PARAMr = exerr;");
    w.beginswitch("PARAMi");
    int index = 0;
    // index advances past events without code too, so a case number is the event's position in the
    // whole list. Of three events where the second has no code, the cases are 0 and 2.
    for (event* e = doc.events.first(); e; e = evlist::next(e), index++) {
        if (!e->hascode())
            continue;
        w.caseint(index, 1);
        // What emitcode returns is handed on to endcase, so an event's code has a say in how its
        // case is ended.
        int brk = e->emitcode(&w);
        w.endcase(brk, 1);
    }
    w.endswitch();
    w.linef("return %d;", 1);
    w.closeblock(0, 1);
}

// The first text that names what is no variable of the project, with that
// name: the source would hand the name to the compiler, which may find it
// among the generated code's own names or the system's.
static void reportunknown(const varlist& vars)
{
    const char* text = vars.unknowntext();
    const int shown = 200;
    everror("The text \"%.*s%s\" names $%s, which is not an installer variable", shown, text,
            (int)strlen(text) > shown ? "..." : "", vars.unknownname());
}

// Writes the whole source to path; 0 when the path cannot be opened or
// written, or when a text names what is no variable of the project.
static int writeto(zqdoc& doc, varlist& vars, const abspath& path)
{
    srcwriter w;
    if (!w.open(path)) {
        everror("Unable to open %s", path.text());
        return 0;
    }
    w.vars = &vars;
    for (const char* l : headerlines)
        w.line(l);
    w.line("enum");
    w.openblock();
    w.linef("noivs = %d,", vars.countof(1));
    w.linef("notvs = %d", vars.countof(0));
    w.closeblock(1, 1);
    writenames(w, "tvars", vars, 0);
    writenames(w, "ivars", vars, 1);
    for (const char* l : fixedlines)
        w.line(l);
    writedefines(w, vars, 1);
    writedefines(w, vars, 0);
    writedoitcom(w, doc);
    if (!w.close()) {
        everror("Unable to write to %s", path.text());
        return 0;
    }
    if (vars.unknowns()) {
        reportunknown(vars);
        return 0;
    }
    return 1;
}

int writesource(zqdoc& doc, const abspath& path)
{
    // Events declare before dialogs, and this order settles every slot number in the generated
    // text. A refused name ends the work before any file is opened.
    varlist vars;
    for (event* e = doc.events.first(); e; e = evlist::next(e))
        e->declarevars(&vars);
    doc.dialogs.declarevars(&vars);
    if (vars.refused)
        return 0;
    // Written beside the target first: a failed write keeps the old source.
    stcpath temp;
    if (!temp.set(path.get()) || !temp.setext("tmp")) {
        everror("Unable to open %s", path.text());
        return 0;
    }
    if (!writeto(doc, vars, temp)) {
        temp.remove();
        return 0;
    }
    if (!MoveFileExA(temp.get(), path.get(), MOVEFILE_REPLACE_EXISTING)) {
        temp.remove();
        everror("Unable to open %s", path.get());
        return 0;
    }
    return 1;
}

int writesource(const abspath& path)
{
    return writesource(thedoc, path);
}

// Compares block by block and also answers 0 when a file cannot be opened or read, so a caller
// that gets 0 treats the files as different. Two equal files of 5000 bytes take a round of 4096
// and one of 904.
int samefile(const abspath& a, const abspath& b)
{
    char pa[maxpath], pb[maxpath];
    if (!a.copyto(pa) || !b.copyto(pb))
        return 0;
    fileholder fa(fopen(pa, "rb"));
    fileholder fb(fopen(pb, "rb"));
    if (!fa.file || !fb.file)
        return 0;
    char ba[4096], bb[4096];
    for (;;) {
        size_t na = fread(ba, 1, sizeof ba, fa.file);
        size_t nb = fread(bb, 1, sizeof bb, fb.file);
        if (na != nb || memcmp(ba, bb, na))
            return 0;
        // A short block means the end of the file or a read error, and feof tells them apart. A
        // file of exactly 8192 bytes needs a third, empty round to get here.
        if (na < sizeof ba)
            return feof(fa.file) && feof(fb.file);
    }
}

// ---- the compiler

static int compilersetting(const bstl& style, const char* section, char* out, int size)
{
    // style.compiler counts from 1 and the settings entries from 0, so compiler 1 reads entry 0;
    // callers need a style with a compiler. out is emptied first because the callers ignore the
    // result and look at the text alone.
    stcpath ini;
    out[0] = 0;
    if (!gensettings(&ini))
        return 0;
    inireadstrn(ini, section, style.compiler - 1, out, "", size);
    return 1;
}

// Must give the name under which copyruntime stores row 0, "zqmain" with the extension from the
// settings, or the compiler would be started on a file that is not there.
static int projectfile(const bstl& style, varpath* out)
{
    char ext[inivaluesize];
    compilersetting(style, "compiler-pext", ext, sizeof ext);
    char name[maxpath];
    snprintf(name, sizeof name, "zqmain.%s", ext);
    return out->join(style.userdir.get(), name);
}

int launchcompiler(const bstl& style)
{
    char command[512];
    stcpath project;
    compilersetting(style, "compiler-path", command, sizeof command);
    proccmd cmd;
    char line[sizeof cmd.cmdline];
    // Both paths quoted, so that blanks in them cannot start another program.
    if (!command[0] || !projectfile(style, &project)
        || snprintf(line, sizeof line, "%s \"%s\"", command, project.get()) >= (int)sizeof line
        || !quoteprogram(line, cmd.cmdline, sizeof cmd.cmdline) || !runnowait(&cmd)) {
        everror("Unable to launch the compiler");
        return 0;
    }
    return 1;
}

int launchcompiler()
{
    bstl* style = thedoc.build ? thedoc.build->currentstyle() : 0;
    if (!style) {
        everror("Unable to launch the compiler");
        return 0;
    }
    return launchcompiler(*style);
}

// The modeless "Make Project" box over the progress dialog, which it keeps
// disabled from the moment it appears until it closes.
class compileprompt : public msgbox {
public:
    INT_PTR handle(UINT msg, WPARAM wp, LPARAM lp) override
    {
        INT_PTR r = msgbox::handle(msg, wp, lp);
        // The base class handles the message first, so the box is set up before its owner is
        // disabled. askcompile enables the owner again.
        if (msg == WM_INITDIALOG && owner)
            EnableWindow(owner, FALSE);
        return r;
    }
    // Stays 0 when there is no progress window; enabling and disabling are then skipped.
    HWND owner = 0;
};

// 1 for OK, 0 for Cancel or a box that cannot be made.
static int askcompile(const bstl& style)
{
    compileprompt m;
    m.printf("Now you should go to the compiler to make the project\n\nPress OK when finished");
    m.setstdicon(MB_ICONINFORMATION);
    m.setbuttons3("&Launch", "&OK", "&Cancel");
    m.setcancel(2);
    m.owner = appprogress.hwnd();
    int r = m.runowned(m.owner, "Make Project", 1, 0);
    // Results follow the button order: 0 is Launch, 1 is OK, 2 is Cancel. Launch leaves the box
    // open and waits again, whether or not the compiler started, so the author can retry or press
    // OK after a build done by hand.
    while (r == 0) {
        launchcompiler(style);
        r = m.wait();
    }
    m.close();
    if (m.owner)
        EnableWindow(m.owner, TRUE);
    return r == 1;
}

static int copyruntime(const bstl& style, int make)
{
    stcpath prog;
    if (!genprogdir(&prog))
        return 0;
    char ext[inivaluesize];
    compilersetting(style, "compiler-pext", ext, sizeof ext);
    const char* cfolder = style.compiler == 1 ? "b45" : "v20";
    for (int n = 0; n < runtimefiles; n++) {
        const rtfile& row = runtimetable[n];
        stcpath folder, source, target;
        char name[maxpath];
        // The extension of row 0 is changed before nameto reads the name, so the copy in the user
        // directory carries the compiler's extension as well.
        if (!folder.join(prog.get(), row.kind ? cfolder : "src") || !source.join(folder.get(), row.name)
            || (n == 0 && !source.setext(ext)) || !source.nameto(name)
            || !target.join(style.userdir.get(), name)) {
            everror("Unable to open %s", row.name);
            return 0;
        }
        appprogress.setline1("Updating source file...");
        appprogress.setline2("From: %s", source.get());
        appprogress.setline3("To: %s", target.get());
        appprogress.gauge().setpercent(n * 100 / runtimefiles);
        // An existing target is judged by row and mode. Outside a make each runtime file after row
        // 1 is copied again; in a make only one whose source is newer.
        int copy;
        if (!target.exists())
            copy = 1;
        else if (n <= 1)
            copy = 0;           // the compiler's project and "zquser.h" are the author's
        else if (!make)
            copy = 1;
        else
            copy = source.compareftime(target) == 1;
        if (!copy)
            continue;
        if (target.exists())
            target.remove();
        // The engine's copy reports its own failures and offers to retry.
        installr engine;
        if (!engine.copy(source.get(), target.get()))
            return 0;
    }
    return 1;
}

// ---- the whole step

// 1 when the file's time is newer; an unreadable stamp counts as not newer.
static int newer(const abspath& a, const abspath& b)
{
    return a.compareftime(b) == 1;
}

int gensource(zqdoc& doc, int make)
{
    bstl* style = doc.build ? doc.build->currentstyle() : 0;
    if (!style || style->compiler == 0)
        return 1;
    appprogress.settitle("Preparing source files for compilation");
    appprogress.gauge().setpercent(0);

    const char* dir = style->userdir.get();
    stcpath ini, exe, lib, obj, cpp, fresh;
    if (!ini.join(dir, "build.ini") || !exe.join(dir, "zqmain.exe") || !lib.join(dir, "zqmain.lib")
        || !obj.join(dir, "zqtcom.obj") || !cpp.join(dir, "zqtcom.cpp") || !fresh.join(dir, "zqtcom.new")) {
        everror("Unable to open %s", dir);
        return 0;
    }
    // Output of another compiler cannot be reused. The default 0 differs from any compiler number
    // that gets this far, so a first run clears the files too. This has to come before
    // copyruntime, which in a make would keep an existing "zqmain.lib" that is not older than its
    // source.
    if (inireadint(ini, "x", "compiler", 0) != style->compiler) {
        exe.remove();
        lib.remove();
        obj.remove();
        iniwriteint(ini, "x", "compiler", style->compiler);
    }
    if (!copyruntime(*style, make))
        return 0;
    appprogress.gauge().setpercent(100);
    timer pause;
    pause.sleep(600);

    if (!make) {
        if (!writesource(doc, cpp))
            return 0;
        return askcompile(*style);
    }
    // 1 means the source is newer than the project file. With an unmodified document generation is
    // then skipped, and only the age of the executable decides whether to ask.
    int u = cpp.compareftime(doc.projectfile);
    // A project changed since its last save, or a stamp that cannot be read,
    // says nothing about the source: it is generated afresh and compared.
    if (u < 1 || u == 2 || doc.modified()) {
        if (!writesource(doc, fresh))
            return 0;
        // Both conditions are needed: equal text alone does not show that the executable was built
        // after it.
        if (newer(exe, cpp) && samefile(fresh, cpp)) {
            filetime t;
            t.now();
            // Without a new stamp the source would stay older than the project file, and the next
            // make would generate and compare again. The executable is stamped second, because one
            // older than its source leads to the compile request.
            cpp.setftime(t);
            t.now();
            exe.setftime(t);
            fresh.remove();
            return 1;
        }
        // The fresh text takes the old one's name in one step.
        if (!MoveFileExA(fresh.get(), cpp.get(), MOVEFILE_REPLACE_EXISTING)) {
            everror("Unable to open %s", cpp.get());
            return 0;
        }
    } else if (newer(exe, cpp)) {
        return 1;
    }
    return askcompile(*style);
}

int gensource(int make)
{
    return gensource(thedoc, make);
}
