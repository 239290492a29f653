#pragma once

// While one exists, the mouse pointer is the normal arrow; on its end the
// shape it replaced comes back.
class ArrowCursor
{
public:
    ArrowCursor();
    ~ArrowCursor();
    ArrowCursor(const ArrowCursor &) = delete;
    ArrowCursor &operator=(const ArrowCursor &) = delete;
};
