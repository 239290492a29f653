/*
 * Hands out one shared service table, built empty on first use.
 */
#include "shell/settings/ConfigFormServices.h"

ConfigFormServices &ConfigFormServices::instance()
{
    static ConfigFormServices services;
    return services;
}
