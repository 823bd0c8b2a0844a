/*
 * Switches dialog pages in two ways. A keyed set closes the current page, lets the socket put up
 * the next page's template and attaches the page to those controls. A tabbed set initializes its
 * pages up front and follows the strip's notifications, asking the page being left for permission
 * first. Both pass remaining messages to the current page and answer for themselves when there is
 * none.
 */
#include "subdlg.h"
#include "check.h"

// Keyed pages.

void subdlgset::init()
{
    current = 0;
    count = 0;
    for (int i = 0; i < maxpages; i++)
        pages[i] = 0;
}

void subdlgset::add(subdlgpage* p)
{
    if (count >= maxpages) {
        check("SUBDLG", 25, 0);
        return;
    }
    for (int i = 0; i < count; i++) {
        check("SUBDLG", 29, pages[i] != 0);
        // A page is stored once, since deleteall would otherwise delete it twice.
        if (pages[i] == p) {
            check("SUBDLG", 30, 0);
            return;
        }
    }
    pages[count++] = p;
}

void subdlgset::show(int key, int visible)
{
    // The page already shown keeps its controls and their contents.
    if (current && current->key() == key)
        return;
    subdlgpage* found = 0;
    for (int i = 0; i < count && !found; i++)
        if (pages[i] && pages[i]->key() == key)
            found = pages[i];
    // An unknown key leaves the dialog with no page rather than with the old one.
    if (!found) {
        hide();
        return;
    }
    // The old page closes while its controls still exist, because socket.show destroys them. The
    // new page attaches last, when its own are there. If both pages name the same template, the
    // socket keeps the controls it has.
    if (current)
        current->close();
    current = found;
    socket.show(found->templatename(), visible);
    found->attach(socket.host.hwnd());
}

// The page is forgotten as well as closed, so that showing it again shows it.
void subdlgset::hide()
{
    if (!current)
        return;
    current->close();
    socket.close();
    current = 0;
}

int subdlgset::validate()
{
    // With no page nothing can object to leaving, so the answer is 1.
    return current ? current->validate() : 1;
}

int subdlgset::command(UINT msg, WPARAM wp, LPARAM lp)
{
    return current ? current->handle(msg, wp, lp) : 0;
}

int subdlgset::reload()
{
    return current ? current->reload() : 0;
}

int subdlgset::commit()
{
    return current ? current->commit() : 0;
}

void subdlgset::deleteall()
{
    for (int i = 0; i < count; i++)
        delete pages[i];
    init();
}

// Tabbed pages.

void subdlgtab::clear()
{
    for (int i = 0; i < tabctl::maxtabs; i++)
        pages[i] = 0;
}

void subdlgtab::add(tabpage* p)
{
    // Read before addpage raises the count, so page and tab share an index. A refused name leaves
    // the slot alone.
    int i = tabs.count;
    if (tabs.addpage(p->tabname()))
        pages[i] = p;
}

void subdlgtab::start()
{
    // Pages are initialized before the first one is selected.
    for (int i = 0; i < tabs.count; i++)
        if (pages[i])
            pages[i]->init(tabs.host.hwnd());
    tabs.selectfirst();
}

int subdlgtab::create(HWND dlg, int placeholder, DWORD style)
{
    int r = tabs.create(dlg, placeholder, style);
    // Runs even when the strip could not be made: the first page then still becomes current.
    start();
    return r;
}

int subdlgtab::bind(HWND dlg, int item)
{
    tabs.bind(dlg, item);
    start();
    return tabs.control != 0;
}

void subdlgtab::close()
{
    for (int i = 0; i < tabs.count; i++)
        if (pages[i])
            pages[i]->close();
    // This resets the current index but keeps names and pages, so bind can show them again.
    tabs.clear();
}

// The index comes from the control and may name no page: it is checked.
tabpage* subdlgtab::current()
{
    int i = tabs.current;
    return i >= 0 && i < tabs.count ? pages[i] : 0;
}

int subdlgtab::command(UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == tsm_notify && lp) {
        tsnotify* n = (tsnotify*)lp;
        // Notifications from other controls fall through to the current page.
        if (n->id == (WORD)tabs.id) {
            if (n->code == tsn_changed) {
                // The stored index still names the old page until it is read back from the
                // control.
                tabs.getcur();
                if (tabpage* p = current())
                    p->shown();
                return 1;
            }
            if (n->code == tsn_changing) {
                tabpage* p = current();
                // Here current() is still the page being left. An answer of 0 refuses the change,
                // and hidden is called only once the page has agreed.
                int answer = p ? p->validate() : 1;
                if (answer && p)
                    p->hidden();
                n->answer = answer;
                return 1;
            }
            return 0;
        }
    }
    tabpage* p = current();
    return p ? p->handle(msg, wp, lp) : 0;
}

int subdlgtab::validate()
{
    tabpage* p = current();
    return p ? p->validate() : 1;
}

void subdlgtab::select(int index)
{
    // An index outside the tabs clears the selection.
    if (index >= 0 && index < tabs.count)
        tabs.select(tabs.names[index].text());
    else
        tabs.selectnone();
}
