// engprobe: the install engine's operations for the Python peers.
//   engprobe compress SRC DST            compressed copy through zpack.dll
//   engprobe decompress SRC DST          decompressed copy through zunpack.dll
//   engprobe iniversion INI TARGET SRC HIGH LOW
//                                        copy SRC to TARGET when newer than the
//                                        version recorded in INI, and record it
//   engprobe heldcopy SRC DST            copy onto DST while this program holds
//                                        it open (replaced at the next restart)
//   engprobe drives                      the kind of every drive (drivekind)
//                                        and the first CD-ROM drive (firstcdrom)
// Prints the job's status (and the restart flag); exit code 0 when done.
#include "installr.h"
#include "instsys.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

namespace {

int runjob(xferjob& job, xfsource* src, xfcompare* cmp, xftarget* tgt, xffinish* fin = 0)
{
    installr eng;
    eng.quiet = 1;
    job.retry = 0;
    job.setsource(src);
    job.setcompare(cmp);
    job.settarget(tgt);
    job.setfinish(fin);
    eng.run(&job);
    printf("status %d reboot %d\n", job.status, job.reboot);
    return job.status == xferjob::done ? 0 : 1;
}

}

int main(int argc, char** argv)
{
    if (argc == 4 && !strcmp(argv[1], "compress")) {
        installr eng;
        eng.quiet = 1;
        int ok = eng.compresscopy(argv[2], argv[3]);
        printf("status %d\n", ok ? 0 : 2);
        return ok ? 0 : 1;
    }
    if (argc == 4 && !strcmp(argv[1], "decompress")) {
        xferjob job;
        job.targetpath.set(argv[3]);
        unzipsource src(argv[2]);
        alwayscmp cmp;
        filetarget tgt;
        return runjob(job, &src, &cmp, &tgt);
    }
    if (argc == 7 && !strcmp(argv[1], "iniversion")) {
        xferjob job;
        job.targetpath.set(argv[3]);
        filesource src(argv[4]);
        iniversioncmp cmp((unsigned)strtoul(argv[5], 0, 0), (unsigned)strtoul(argv[6], 0, 0),
                          argv[2]);
        filetarget tgt;
        iniversionrecord rec(&cmp);
        return runjob(job, &src, &cmp, &tgt, &rec);
    }
    if (argc == 4 && !strcmp(argv[1], "heldcopy")) {
        HANDLE h = CreateFileA(argv[3], GENERIC_READ, 0, 0, OPEN_EXISTING, 0, 0);
        if (h == INVALID_HANDLE_VALUE)
            return 3;
        xferjob job;
        job.targetpath.set(argv[3]);
        job.inuse = xferjob::inusereboot;
        filesource src(argv[2]);
        alwayscmp cmp;
        filetarget tgt;
        int r = runjob(job, &src, &cmp, &tgt);
        CloseHandle(h);
        return r == 0 && job.reboot ? 0 : 1;
    }
    if (argc == 2 && !strcmp(argv[1], "drives")) {
        for (char d = 'a'; d <= 'z'; d++) {
            char root[4] = { d, ':', '\\', 0 };
            printf("%c %d\n", d, drivekind(root));
        }
        printf("first %d\n", firstcdrom());
        return 0;
    }
    fprintf(stderr, "usage: engprobe compress|decompress|iniversion|heldcopy|drives ...\n");
    return 2;
}
