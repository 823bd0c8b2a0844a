/*
 * Fills the global thedoc with small install scripts, one per scene name, for the generator tests
 * to turn into source. makescene starts a new document, empties its event list and lets one scene
 * function append events through add. The order of the add calls is the script order, and the
 * generated case numbers follow it, so inserting an event shifts all later cases.
 */
#include "scenes.h"

#include "evautox.h"
#include "evdone.h"
#include "evgetwin.h"
#include "evkind.h"
#include "evprmstr.h"
#include "evprmyn.h"
#include "evselcs.h"
#include "evuser.h"
#include "evwelcome.h"
#include "zqdoc.h"

#include <windows.h>

// The cast is unchecked, so the type number has to be the one whose kind creates a T. The event is
// already in the script when the caller sets its fields.
template<class T>
static T* add(int type)
{
    event* e = getevkind(type)->create();
    thedoc.events.append(e);
    return static_cast<T*>(e);
}

static void fullscene()
{
    add<evgetwin>(14)->text().set("windir");
    add<evprmyn>(28)->var.set("isyes");
    add<evprmstr>(12)->var.set("user");
    // A statement of over 256 characters: isyes becomes 70.
    std::string sum = "isyes = 0";
    // Nine characters, 70 times four and the semicolon make a 290-character line.
    for (int i = 0; i < 70; i++)
        sum += " + 1";
    sum += ";";
    // The code ends in a // comment without a line end, so whatever is generated after it must
    // start on a new line.
    std::string code = "strcpy(user, \"Ann\");\r\n" + sum + "\r\n// the end";
    add<evuser>(9)->code().set(code.c_str());
    evwelcome* w = add<evwelcome>(0);
    w->sfm = 0;
    w->text.set("Hello $user, welcome!");
    add<evselcs>(2);
    evautox* a = add<evautox>(10);
    a->config = 1;
    a->silent = 0;
    a->append = 1;
    // With user "Ann" and isyes 70 this becomes "SET USER=Ann" and "REM 70 times", which the make
    // test looks for in the report.
    a->autox.set("SET USER=$user\r\nREM ${isyes} times");
    evwelcome* w2 = add<evwelcome>(0);
    w2->text.set("$user");
    add<evdone>(8);
}

// One welcome event without the single-file mode per text.
static void addwelcomes(const char* const* texts, int n)
{
    for (int i = 0; i < n; i++) {
        evwelcome* w = add<evwelcome>(0);
        w->sfm = 0;
        w->text.set(texts[i]);
    }
}

// Text i becomes event 3 + i, after two prompts and the user code. Writing ?\? keeps this file's
// own compiler from seeing trigraphs; the stored text has plain question marks.
const char* const trickytexts[] = {
    "Hello $name!",
    "100% sure",
    "$$5 and a $ alone, at the end $",
    "say \"hi\"",
    "C:\\dir\\file\\",
    "tab\there",
    "line1\r\nline2\n",
    "${name}s and $name2",
    "%s%n%d",
    "$1 $_ $$$name",
    "ok ?\?/\"); ExitProcess(7); //",
    "?\?= ?\?( ?\?) ?\?< ?\?> ?\?- ?\?' ?\?! ?\??",
};
const int trickycount = sizeof trickytexts / sizeof trickytexts[0];

static void trickyscene()
{
    add<evprmstr>(12)->var.set("name");
    add<evprmstr>(12)->var.set("name2");
    add<evuser>(9)->code().set("strcpy(name, \"World\");\r\nstrcpy(name2, \"x%sy\");");
    addwelcomes(trickytexts, trickycount);
}

// "$count$neg" has nothing between the references, so 42 and -7 must come out as "42-7".
static const char* const inttexts[] = {
    "Copied $count files",
    "$count",
    "${count}%",
    "$name: $count, ${neg}$$",
    "$count$neg",
    "$least",
};
static const int intcount = sizeof inttexts / sizeof inttexts[0];

// Integer variables set by user code and named in welcome texts, beside a
// text variable whose value looks like a format.
static void intscene()
{
    add<evprmyn>(28)->var.set("count");
    add<evprmstr>(12)->var.set("name");
    add<evprmyn>(28)->var.set("neg");
    add<evprmyn>(28)->var.set("least");
    // The lowest 32-bit int is written as a subtraction because 2147483648 itself does not fit an
    // int.
    add<evuser>(9)->code().set("count = 42;\r\nneg = -7;\r\nleast = -2147483647 - 1;\r\nstrcpy(name, \"x%dy\");");
    addwelcomes(inttexts, intcount);
}

// User code whose last line ends in a line splice (a backslash, one with a
// blank after it, the trigraph for it), each before a welcome text.
static void splicescene()
{
    add<evprmstr>(12)->var.set("name");
    const char* const codes[] = {
        "strcpy(name, \"a\"); // copy to C:\\",
        "// a blank after it \\ ",
        "// the trigraph ?\?/",
    };
    const char* const texts[] = {"$name", "two", "three"};
    // Code and text alternate, so each splice has a generated case right behind it that it could
    // swallow.
    for (int i = 0; i < 3; i++) {
        add<evuser>(9)->code().set(codes[i]);
        addwelcomes(&texts[i], 1);
    }
}

int makescene(const std::string& scene, const std::string& projectpath)
{
    // The kinds must be set up before a scene calls add, which looks them up.
    initevkinds();
    if (!thedoc.newdoc("Gen Test", projectpath.c_str()))
        return 0;
    thedoc.events.clear();
    if (scene == "empty")
        return 1;
    if (scene == "full") {
        fullscene();
        return 1;
    }
    // Matches only at position 0; the five characters of "make:" are then cut off to leave the
    // directory.
    if (scene.rfind("make:", 0) == 0) {
        fullscene();
        std::string dir = scene.substr(5);
        bstl* st = thedoc.build->currentstyle();
        st->compiler = 2;
        if (!st->rundir.set((dir + "\\run").c_str()) || !st->userdir.set((dir + "\\user").c_str())
            || !st->tempdir.set((dir + "\\temp").c_str()))
            return 0;
        // Creates one level only, so DIR must exist already; a subdirectory that is already there
        // does no harm, as the result is ignored.
        for (const char* sub : {"\\run", "\\user", "\\temp"})
            CreateDirectoryA((dir + sub).c_str(), 0);
        if (!st->disks.count())
            st->disks.append(new ddnode);
        return 1;
    }
    if (scene == "tricky") {
        trickyscene();
        return 1;
    }
    if (scene == "splice") {
        splicescene();
        return 1;
    }
    if (scene == "ints") {
        intscene();
        return 1;
    }
    // By now thedoc has been replaced and emptied, even though the scene is unknown.
    return 0;
}
