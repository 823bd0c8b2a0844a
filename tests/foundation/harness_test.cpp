#include <gtest/gtest.h>
#include <windows.h>
#include <stdint.h>
#include "check.h"
#include "testsupport.h"

// The check report of a test program never blocks: it lands in the log.
TEST(checkreport, lands_in_log_file)
{
    ts::clearchecklog();
    check("SLLIST", 149, 1);
    EXPECT_TRUE(ts::checklines().empty());
    check("SLLIST", 149, 0);
    auto lines = ts::checklines();
    ASSERT_EQ(1u, lines.size());
    EXPECT_EQ("Check failed at line 149 in file SLLIST", lines[0]);
}

// What runs is a 64-bit program on a 64-bit system, seen at run time: the
// image's own header, the system's processor, no 32-bit emulation, and an
// address above 4 GB that holds what is stored there.
TEST(harness, runs_as_win64)
{
    const unsigned char* base = (const unsigned char*)GetModuleHandleA(0);
    ASSERT_TRUE(base != 0);
    const IMAGE_DOS_HEADER* dos = (const IMAGE_DOS_HEADER*)base;
    ASSERT_EQ(IMAGE_DOS_SIGNATURE, dos->e_magic);
    const IMAGE_NT_HEADERS* nt = (const IMAGE_NT_HEADERS*)(base + dos->e_lfanew);
    ASSERT_EQ((DWORD)IMAGE_NT_SIGNATURE, nt->Signature);
    EXPECT_EQ(IMAGE_FILE_MACHINE_AMD64, nt->FileHeader.Machine);
    EXPECT_EQ(IMAGE_NT_OPTIONAL_HDR64_MAGIC, nt->OptionalHeader.Magic);
    SYSTEM_INFO si;
    GetNativeSystemInfo(&si);
    EXPECT_EQ(PROCESSOR_ARCHITECTURE_AMD64, si.wProcessorArchitecture);
    BOOL wow = TRUE;
    ASSERT_TRUE(IsWow64Process(GetCurrentProcess(), &wow));
    EXPECT_FALSE(wow);
    unsigned char* high = (unsigned char*)ts::highalloc(64);
    ASSERT_TRUE(high != 0) << "no address above 4 GB";
    EXPECT_GT((unsigned long long)(uintptr_t)high, 0xFFFFFFFFull);
    unsigned char** slot = (unsigned char**)high;
    *slot = high + 8;
    EXPECT_EQ(high + 8, *(unsigned char* volatile*)slot);
    ts::highfree(high);
    // The build's own types: file formats rely on them.
    EXPECT_EQ(8u, sizeof(void*));
    EXPECT_EQ(4u, sizeof(long));
}
