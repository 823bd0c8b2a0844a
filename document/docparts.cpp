/*
 * Names the stored fields of the project's small records and copies the records. Each fieldtable
 * binds one static adapter per field to the object it is called on and returns them in a table
 * ended by 0. Adapters and table are shared by all objects of the class, so a table speaks for the
 * object that asked last and must be used up before another one asks.
 */
#include "docparts.h"
#include "porttype.h"

// A field left out of this list would silently take its default in the copy, such as 500 for
// mincopytime.
ginfo::ginfo(const ginfo& o)
    : strmsrcfix(), mincopytime(o.mincopytime), use3d(o.use3d), closepm(o.closepm),
      version1(o.version1), version2(o.version2), appname(o.appname)
{
}

strmsrc** ginfo::fieldtable()
{
    static strmsrci a, b, c;
    static strmsrcd d, e;
    static strmsrcx f;
    static strmsrc* table[] = { &a, &b, &c, &d, &e, &f, 0 };
    a.bind(mincopytime);
    b.bind(use3d);
    c.bind(closepm);
    d.bind(version1);
    e.bind(version2);
    f.bind(appname);
    return table;
}

// The tool's own author and maker, as a new project names them.
docsum::docsum()
    : creator("Quarn Authors"), company("Quarn Example Software"),
      keywords("Corvane; Install; Setup"), internet("authors@quarn.example"),
      compuserve("00000,000"), phone("555-0100"), fax("555-0100")
{
}

docsum::docsum(const docsum& o)
    : strmsrcfix(), creator(o.creator), company(o.company), keywords(o.keywords),
      internet(o.internet), compuserve(o.compuserve), phone(o.phone), fax(o.fax),
      comment(o.comment), date(o.date)
{
}

strmsrc** docsum::fieldtable()
{
    static strmsrcx a, b, c, d, e, f, g, h;
    static strmsrct t;
    static strmsrc* table[] = { &a, &b, &c, &d, &e, &f, &g, &h, &t, 0 };
    a.bind(creator);
    b.bind(company);
    c.bind(keywords);
    d.bind(internet);
    e.bind(compuserve);
    f.bind(phone);
    g.bind(fax);
    h.bind(comment);
    t.bind(date);
    return table;
}

instldr::instldr(const instldr& o)
    : strmsrcfix(), freespace(o.freespace), fromdos(o.fromdos), callsetup(o.callsetup),
      icon(o.icon), message(o.message)
{
}

strmsrc** instldr::fieldtable()
{
    // The adapter type follows the field type: freespace is unsigned, icon is a path and message
    // is a string.
    static strmsrcu a;
    static strmsrci b, c;
    static strmsrcp d;
    static strmsrcx e;
    static strmsrc* table[] = { &a, &b, &c, &d, &e, 0 };
    a.bind(freespace);
    b.bind(fromdos);
    c.bind(callsetup);
    d.bind(icon);
    e.bind(message);
    return table;
}

strmsrc** uninst::fieldtable()
{
    static strmsrci a;
    static strmsrcd b;
    static strmsrc* table[] = { &a, &b, 0 };
    a.bind(ui);
    b.bind(mintime);
    return table;
}
