// Start-up and the scene loop.
#pragma once

int WinMain();
