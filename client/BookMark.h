#pragma once
// The story book's bookmark, kept in the player's profile: how many chapters are unlocked (chapters
// 0 .. m_nChapters - 1 may be shown) and the chapter and page last shown.

struct CGBookMark
{
    int m_nChapters = 1; // chapters unlocked
    int m_nChapter = 1;  // current chapter
    int m_nPage = 0;     // page within that chapter
};
