#include <cstdio>

#include "ListerCommand.h"

int main(int argc, char** argv) {
    return quillon::RunLister(argc, argv, stdout, stderr);
}
