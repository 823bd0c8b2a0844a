/*
 * Turns each call of the operation log into one line of text and hands it to add, so a test can
 * check what the engine did, and in which order, by comparing strings. Entries for files,
 * directories and attributes carry their paths and numbers; the remaining ones give only their
 * name.
 */
#include "reclog.h"

void reclog::dircreated(const char* p) { add(std::string("dircreated ") + p); }
void reclog::dirremoved(const char* p) { add(std::string("dirremoved ") + p); }
void reclog::filedeleted(const char* p) { add(std::string("filedeleted ") + p); }
// Source and target are joined by " > ", as in "filemoved C:\a.txt > C:\b.txt".
void reclog::filemoved(const char* from, const char* to)
{
    add(std::string("filemoved ") + from + " > " + to);
}
void reclog::filecreated(const char* p) { add(std::string("filecreated ") + p); }
// The number follows the path in decimal, after a blank.
void reclog::fileappended(const char* p, int n)
{
    add(std::string("fileappended ") + p + " " + std::to_string(n));
}
// The old attributes come before the new ones: clearing a read-only file gives "attrchanged
// C:\a.txt 1 128".
void reclog::attrchanged(const char* p, int o, int n)
{
    add(std::string("attrchanged ") + p + " " + std::to_string(o) + " " + std::to_string(n));
}
// The engine's file operations never make the other entries.
void reclog::sectionadded(const char*, const char*) { add("sectionadded"); }
void reclog::sectiondeleted(const char*, const char*) { add("sectiondeleted"); }
void reclog::entryinserted(const char*, const char*, const char*, int) { add("entryinserted"); }
void reclog::entrydeleted(const char*, const char*, const char*, const char*, int) { add("entrydeleted"); }
void reclog::entrychanged(const char*, const char*, const char*, const char*, int) { add("entrychanged"); }
void reclog::groupcreated(const char*) { add("groupcreated"); }
void reclog::groupdeleted(const char*) { add("groupdeleted"); }
void reclog::itemcreated(const char*, const char*) { add("itemcreated"); }
void reclog::itemdeleted(const char*, const pmitem&) { add("itemdeleted"); }
void reclog::keycreated(const keypath&) { add("keycreated"); }
void reclog::keydeleted(const keypath&) { add("keydeleted"); }
void reclog::valuecreated(const keypath&, const char*) { add("valuecreated"); }
void reclog::valuechanged(const keypath&, const char*, int, int, const void*) { add("valuechanged"); }
void reclog::valuedeleted(const keypath&, const char*, int, int, const void*) { add("valuedeleted"); }
void reclog::fontadded(const char*) { add("fontadded"); }
void reclog::userentry(int, int, const void*) { add("userentry"); }
