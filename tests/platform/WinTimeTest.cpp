#include "platform/WinTime.h"

#include <gtest/gtest.h>

#include <ctime>

TEST(WinTime, CountersAdvanceWithSleep)
{
    LARGE_INTEGER frequency{}, before{}, after{};
    ASSERT_TRUE(QueryPerformanceFrequency(&frequency));
    EXPECT_EQ(frequency.QuadPart, 1000000000LL);
    ASSERT_TRUE(QueryPerformanceCounter(&before));
    const DWORD tickBefore = GetTickCount();
    const DWORD mmBefore = timeGetTime();
    Sleep(30);
    ASSERT_TRUE(QueryPerformanceCounter(&after));
    const double seconds = static_cast<double>(after.QuadPart - before.QuadPart) / frequency.QuadPart;
    EXPECT_GE(seconds, 0.029);
    EXPECT_GE(GetTickCount() - tickBefore, 29u); // unsigned difference survives a wrap
    EXPECT_GE(timeGetTime() - mmBefore, 29u);
    EXPECT_FALSE(QueryPerformanceCounter(nullptr));
    EXPECT_FALSE(QueryPerformanceFrequency(nullptr));
    Sleep(0); // yields only
}

namespace
{

// The seconds of the system's real-time clock. std::time may read a coarser clock that runs up to a
// tick behind it, so that just after a second begins it still answers the second before.
std::time_t RealTimeSeconds()
{
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return now.tv_sec;
}

} // namespace

TEST(WinTime, SystemTimeIsUtc)
{
    const std::time_t now = RealTimeSeconds();
    SYSTEMTIME st{};
    GetSystemTime(&st);
    const std::time_t after = RealTimeSeconds();
    std::tm utc{};
    gmtime_r(&now, &utc);
    EXPECT_EQ(st.wYear, utc.tm_year + 1900);
    EXPECT_EQ(st.wMonth, utc.tm_mon + 1);
    EXPECT_EQ(st.wDayOfWeek, utc.tm_wday);
    EXPECT_LE(st.wHour, 23);
    EXPECT_LE(st.wMinute, 59);
    EXPECT_LE(st.wSecond, 59);
    EXPECT_LE(st.wMilliseconds, 999);
    // The broken-down time lies between the C library's clock read before and after it, however long
    // a busy machine took between the reads.
    std::tm back{};
    back.tm_year = st.wYear - 1900;
    back.tm_mon = st.wMonth - 1;
    back.tm_mday = st.wDay;
    back.tm_hour = st.wHour;
    back.tm_min = st.wMinute;
    back.tm_sec = st.wSecond;
    EXPECT_GE(timegm(&back), now);
    EXPECT_LE(timegm(&back), after);
    GetSystemTime(nullptr); // ignored
}
