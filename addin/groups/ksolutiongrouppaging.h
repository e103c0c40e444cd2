#pragma once

// Where the pages of a solution group start and end: count sub-commands shown pageSize at a
// time from pageStart. The group pages only while it holds more than one page.
class KSolutionGroupPaging
{
public:
    struct Turn
    {
        // A group within one page ignores its page buttons altogether.
        bool pages = false;
        bool moves = false;
        int start = 0;
    };

    struct Position
    {
        // 1-based; both 0 while the group does not page.
        int page = 0;
        int pages = 0;
    };

    struct Buttons
    {
        // Without paging the column gives way to the spacer.
        bool columnShown = false;
        bool upEnabled = false;
        bool downEnabled = false;
    };

    static Turn turnUp(int count, int pageStart, int pageSize);
    static Turn turnDown(int count, int pageStart, int pageSize);
    // One past the last sub-command of the current page.
    static int pageEnd(int count, int pageStart, int pageSize);
    static Position position(int count, int pageStart, int pageSize);
    // The page buttons' state; shown: buttons of the current page.
    static Buttons buttons(int count, int shown, int pageStart, int pageSize);

private:
    static Turn turn(int count, int pageStart, int pageSize, bool moves, int target);
};
