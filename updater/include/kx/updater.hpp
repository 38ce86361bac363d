// Everything the updater module offers; callers include this one header.
#pragma once

