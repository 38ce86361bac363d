// Everything the core module offers; callers include this one header.
#pragma once

