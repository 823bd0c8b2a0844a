#include "evsetini.h"

const char* evsetini::summary()
{
    return fmtsummary("SetINIentry(%s, %s, %s, %s)", file.text(), section.text(), key.text(),
                      value.text());
}

int evsetini::fields(evfields* f)
{
    return f->num(action) && f->text(file) && f->text(section) && f->text(key)
        && f->text(value);
}
