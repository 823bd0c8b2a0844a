// The four editors on the display: every page of each shows whole, nothing
// over anything else, and a screenshot of each is kept.
#include "edfix.h"
#include "appres.h"
#include "layout.h"
#include "zqdoc.h"

#include <string>
#include <vector>

namespace {

// Collects the faults of the pages instead of failing inside a dialog step, so that one bad page
// does not stop the rest; each fault is tagged with its picture's name.
class layout : public editorfixture {
protected:
    std::vector<std::string> faults;
    // Looks at the dialog, then goes on.
    step look(const char* shot)
    {
        // The step keeps just the pointer to shot, so the name has to outlive this call; string
        // literals and the static table of names do.
        return [this, shot](HWND d) {
            for (const std::string& f : clipped(d, 0, {}))
                faults.push_back(std::string(shot) + ": " + f);
            shoot(d, shot);
        };
    }
};

}

TEST_F(layout, editorsshowwhole)
{
    thedoc.components.append(new cmnode);
    cmnode* group = new cmnode;
    group->leaf = 0;
    group->name.set("group");
    thedoc.components.append(group);
    wt::expect(steps({ [](HWND d) { pick(d, 0); }, look("components-leaf.bmp"),
        [](HWND d) { pick(d, 1); }, look("components-group.bmp"),
        [](HWND d) { wt::click(d, IDCANCEL); } }), "Edit Components");
    command(CM_EDITCOMPONENTS);

    thedoc.auxfiles.append(new afnode);
    wt::expect(steps({ [](HWND d) { pick(d, 0); }, look("auxfiles.bmp"),
        [](HWND d) { wt::click(d, IDCANCEL); } }), "Auxiliary Files");
    command(CM_EDITAUXFILES);

    udnode* u = new udnode;
    u->controls.append(new ucnode);
    thedoc.dialogs.append(u);
    std::vector<step> types;
    types.push_back([](HWND c) { pick(c, 0); });
    static const char* names[] = { "controls-0.bmp", "controls-1.bmp", "controls-2.bmp",
        "controls-3.bmp", "controls-4.bmp", "controls-5.bmp", "controls-6.bmp" };
    // One picture for each control type from 0 to 6, so names needs seven entries. The type is
    // chosen in the step before look(), which then sees the page it brings up.
    for (int t = 0; t < 7; t++) {
        types.push_back([t](HWND c) { choose(c, 102, t); });
        types.push_back(look(names[t]));
    }
    types.push_back([](HWND c) { wt::click(c, IDCANCEL); });
    wt::expect(steps({ [](HWND d) { pick(d, 0); }, look("userdialogs.bmp"),
        [&](HWND d) {
            // The inner dialog's steps are queued before the click on 110 that opens it, so they
            // are ready when it appears; the last of them cancels it.
            wt::expect(steps(types), "Edit Controls");
            wt::click(d, 110);
        },
        [](HWND d) { wt::click(d, IDCANCEL); } }), "User Dialogs");
    command(CM_EDITDIALOGS);
    for (const std::string& f : faults)
        ADD_FAILURE() << f;
}
