#pragma once

// The main window's "Пересчёт валют и калькулятор" opens the calculator on a new window each time.
void installCalculator();
