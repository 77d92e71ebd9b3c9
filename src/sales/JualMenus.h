#pragma once

// The delivery windows: the list on the sales menu and as the opener "frmJual".
void registerDeliveryWindows();
