/*
 * Keeps a non-owning pointer to the registered declaration writer, null until one is set.
 */
#include "transport/trains/TrainDeclarationWriter.h"

namespace {
TrainDeclarationWriter *g_writer = nullptr;
} // namespace

TrainDeclarationWriter *trainDeclarationWriter()
{
    return g_writer;
}

void setTrainDeclarationWriter(TrainDeclarationWriter *writer)
{
    g_writer = writer;
}
