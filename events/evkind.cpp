/*
 * Keeps the event kinds in a fixed array, each entry pairing a table row with the edit page made
 * for it. Registration fills the array from the front, so positions 0 to nkinds - 1 are non-null,
 * and lookups by position or type id walk only that range. Pages belong to their kinds and go with
 * them when the registry is freed or refilled.
 */
#include "evkind.h"
#include "check.h"
#include "event.h"
#include "evpage.h"

#include <new>

namespace {

// A kind described by one row of a kind table, with its page, which lives
// as long as the kind.
class tabkind : public evkind {
public:
    explicit tabkind(const evkinddef& d) : def(d), pg(makeevpage(d.type)) {}
    ~tabkind() override { delete pg; }
    tabkind(const tabkind&) = delete;
    tabkind& operator=(const tabkind&) = delete;
    int typeid_() const override { return def.type; }
    evpage* page() override { return pg; }
    const char* caption() const override { return def.caption; }
    event* create() const override { return def.make ? def.make() : nullptr; }
private:
    evkinddef def;
    evpage* pg;
};

evkind* kinds[maxevkinds];
int nkinds = 0;

}

int registerevkinds(const evkinddef* table, int n)
{
    // Pointers to earlier kinds and their pages become invalid here.
    freeevkinds();
    int all = 1;
    for (int i = 0; i < n; i++) {
        // A table of 101 rows stops here with 100 kinds registered and the duplicate check below
        // skipped.
        if (nkinds == maxevkinds) {
            check("EVENT", 226, 0);
            return 0;
        }
        tabkind* k = new (std::nothrow) tabkind(table[i]);
        // The constructor cannot report a failed page, so it is tested here.
        if (k && !k->page()) {
            delete k;
            k = nullptr;
        }
        if (!k) {
            all = 0;
            continue;
        }
        kinds[nkinds++] = k;
    }
    // Duplicates are reported but stay registered; findevkind then answers the earlier one.
    for (int i = 0; i < nkinds; i++)
        for (int j = i + 1; j < nkinds; j++)
            check("EVENT", 226, kinds[i]->typeid_() != kinds[j]->typeid_());
    return all;
}

void freeevkinds()
{
    for (int i = 0; i < nkinds; i++) {
        delete kinds[i];
        kinds[i] = nullptr;
    }
    nkinds = 0;
}

int evkindcount()
{
    return nkinds;
}

evkind* evkindat(int i)
{
    return i >= 0 && i < nkinds ? kinds[i] : nullptr;
}

evkind* findevkind(int type)
{
    for (int i = 0; i < nkinds; i++)
        if (kinds[i]->typeid_() == type)
            return kinds[i];
    check("EVENT", 267, 0);
    return nullptr;
}

evkind* getevkind(int type)
{
    // An unknown type gives two reports, 267 from the search and then 249.
    evkind* k = findevkind(type);
    check("EVENT", 249, k != nullptr);
    return k;
}
