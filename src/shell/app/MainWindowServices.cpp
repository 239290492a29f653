/*
 * Keeps the one service table, built with empty entries on first call.
 */
#include "shell/app/MainWindowServices.h"

MainWindowServices &MainServices()
{
    static MainWindowServices services;
    return services;
}
