/*
 * Works out page turns, page ends, positions and button states from the numbers passed in, and
 * keeps no state. turnUp() and turnDown() each choose a target, and turn() lets it count only when
 * the group holds more than one page.
 */
#include "groups/ksolutiongrouppaging.h"

#include <algorithm>

// A record may give any number as its page size. One below 1 never moves the page: a negative
// size would walk the start past the end (and overflow at the far end of int).
KSolutionGroupPaging::Turn KSolutionGroupPaging::turnUp(int count, int pageStart, int pageSize)
{
    const bool moves = pageSize > 0 && pageStart >= pageSize;
    return turn(count, pageStart, pageSize, moves, moves ? pageStart - pageSize : pageStart);
}

KSolutionGroupPaging::Turn KSolutionGroupPaging::turnDown(int count, int pageStart, int pageSize)
{
    // With 7 items by 3 the starts run 0, 3, 6; at 6 the test 6 < 4 fails and the page stays.
    // Subtracting from count avoids the overflow that pageStart + pageSize could meet.
    const bool moves = pageSize > 0 && pageStart < count - pageSize;
    return turn(count, pageStart, pageSize, moves, moves ? pageStart + pageSize : pageStart);
}

int KSolutionGroupPaging::pageEnd(int count, int pageStart, int pageSize)
{
    if (pageSize <= 0 || pageStart >= count)
        return pageStart;
    // The last page may be short: from 6 of 7 items, min(3, 1) gives the end 7.
    return pageStart + std::min(pageSize, count - pageStart);
}

KSolutionGroupPaging::Position KSolutionGroupPaging::position(int count, int pageStart,
                                                              int pageSize)
{
    Position result;
    if (pageSize <= 0 || count <= pageSize)
        return result;
    result.page = pageStart / pageSize + 1;
    // Rounded up: 7 items by 3 give 9 / 3 = 3 pages, and start 6 is page 3.
    result.pages = (count + pageSize - 1) / pageSize;
    return result;
}

KSolutionGroupPaging::Turn KSolutionGroupPaging::turn(int count, int pageStart, int pageSize,
                                                      bool moves, int target)
{
    Turn result;
    result.pages = count > pageSize;
    result.moves = result.pages && moves;
    result.start = result.moves ? target : pageStart;
    return result;
}

KSolutionGroupPaging::Buttons KSolutionGroupPaging::buttons(int count, int shown, int pageStart,
                                                            int pageSize)
{
    Buttons state;
    if (count <= shown || shown <= 0)
        return state;
    state.columnShown = true;
    state.upEnabled = pageStart != 0;
    state.downEnabled = pageStart == 0 || pageStart + pageSize < count;
    return state;
}
