#include "groups/ksolutiongrouppaging.h"

#include <algorithm>

KSolutionGroupPaging::Turn KSolutionGroupPaging::turnUp(int count, int pageStart, int pageSize)
{
    return turn(count, pageStart, pageSize, pageStart >= pageSize, pageStart - pageSize);
}

KSolutionGroupPaging::Turn KSolutionGroupPaging::turnDown(int count, int pageStart, int pageSize)
{
    return turn(count, pageStart, pageSize, pageStart + pageSize < count, pageStart + pageSize);
}

int KSolutionGroupPaging::pageEnd(int count, int pageStart, int pageSize)
{
    return std::min(pageStart + pageSize, count);
}

KSolutionGroupPaging::Position KSolutionGroupPaging::position(int count, int pageStart,
                                                              int pageSize)
{
    Position result;
    if (pageSize <= 0 || count <= pageSize)
        return result;
    result.page = pageStart / pageSize + 1;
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
