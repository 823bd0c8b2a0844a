/*
 * Saves, loads and copies an event through its single fields() walk, by passing in a different
 * evfields each time. For a stream, writer or reader handles a field as it is met, and a 0 from
 * the stream becomes the result of the walk. A copy takes two walks: gatherer notes where the
 * source's fields lie, and assigner fills the target from those addresses.
 */
#include "evrecord.h"

#include <vector>

namespace {

class writer : public evfields {
public:
    explicit writer(obstrm* o) : s(o) {}
    int num(int& v) override { return s->writeint(v); }
    int raw(uint32_t& v) override { return s->write4(v); }
    int text(dstring& v) override { return s->writedstr(v); }
private:
    obstrm* s;
};

class reader : public evfields {
public:
    explicit reader(ibstrm* i) : s(i) {}
    int num(int& v) override { return s->readint(&v); }
    int raw(uint32_t& v) override { return s->read4(&v); }
    int text(dstring& v) override { return s->readdstr(&v); }
private:
    ibstrm* s;
};

// Gathers the fields of the source, then hands them out to the copy in the
// same order (both are of one class, so the walks match).
class gatherer : public evfields {
public:
    int num(int& v) override { nums.push_back(&v); return 1; }
    int raw(uint32_t& v) override { raws.push_back(&v); return 1; }
    int text(dstring& v) override { texts.push_back(&v); return 1; }
    std::vector<int*> nums;
    std::vector<uint32_t*> raws;
    std::vector<dstring*> texts;
};

class assigner : public evfields {
public:
    explicit assigner(const gatherer& g) : from(g) {}
    int num(int& v) override { v = *from.nums[n++]; return 1; }
    int raw(uint32_t& v) override { v = *from.raws[r++]; return 1; }
    int text(dstring& v) override { v.assign(*from.texts[t++]); return 1; }
private:
    const gatherer& from;
    // One counter per kind, since each kind has its own vector: a walk of num, text, num reads
    // nums[0], texts[0], nums[1].
    size_t n = 0, r = 0, t = 0;
};

}

void evrecord::copyfrom(const event* other)
{
    gatherer g;
    // other must be of this object's class. The cast drops const because fields() takes writable
    // references, though gatherer only stores their addresses.
    const_cast<evrecord*>(static_cast<const evrecord*>(other))->fields(&g);
    assigner a(g);
    fields(&a);
}

int evrecord::savefields(obstrm* s)
{
    writer w(s);
    return fields(&w);
}

int evrecord::loadfields(ibstrm* s)
{
    reader r(s);
    return fields(&r);
}
