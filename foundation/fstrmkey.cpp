// The registry key paths of the FILE stream: a 4-byte root, then the path.
#include "fstrm.h"
#include "keypath.h"
#include "dstring.h"

int fstrm::readkey(keypath* k)
{
    int32_t root;
    if (!readlong(&root))
        return 0;
    dstring path;
    if (!readstr(&path))
        return 0;
    if (!k->set(root, path.text())) {
        error = refused;
        return 0;
    }
    return 1;
}

int fstrm::writekey(const keypath& k)
{
    return writelong(k.root()) && writestr(k.path());
}
