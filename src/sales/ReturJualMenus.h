#pragma once

// The sales-return and release-note windows on their menu entries, and the return's services (cost replay
// member, print rows).
void registerSalesReturnWindows();
