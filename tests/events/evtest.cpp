/*
 * Sets up the event kinds once for the whole test program and gathers the errors they report. The
 * environment fills the registry and installs record() before the first test, so texts pile up in
 * one list, shared by all tests, until clearerrors() empties it. The other helpers run events
 * through memory streams.
 */
#include "evtest.h"
#include "everror.h"
#include "evkind.h"

#include <gtest/gtest.h>

namespace evt {

static std::vector<std::string> texts;

static void record(const char* text)
{
    texts.push_back(text);
}

const std::vector<std::string>& errors()
{
    return texts;
}

void clearerrors()
{
    texts.clear();
}

std::vector<unsigned char> saved(event* e, int shortint)
{
    obsmem o;
    o.shortint = shortint;
    EXPECT_TRUE(e->save(&o)) << "type " << e->typeid_();
    return o.bytes();
}

int loadall(event* e, const std::vector<unsigned char>& bytes, int version, int shortint)
{
    ibsmem i(bytes.data(), (int)bytes.size());
    i.version = version;
    i.shortint = shortint;
    // Bytes left unread count as a failure too.
    return e->load(&i) && i.pos() == (int)bytes.size();
}

void writebase(obsmem* o)
{
    // With 4-byte integers this makes 4 + 4 + 2 + 1 = 11 bytes, since a string takes a length byte
    // and its characters; basesize must agree.
    o->writeint(0);
    o->writeint(0);
    o->writestr("1");
    o->writestr("");
}

event* make(int type)
{
    evkind* k = findevkind(type);
    return k ? k->create() : nullptr;
}

// The registry for every test, and no error box that could block a run.
class environment : public testing::Environment {
public:
    void SetUp() override
    {
        initevkinds();
        setevreporter(record);
    }
    void TearDown() override { freeevkinds(); }
};

// Registered during static initialisation, before the tests start; the framework takes ownership
// and deletes it.
static testing::Environment* const env = testing::AddGlobalTestEnvironment(new environment);

}
