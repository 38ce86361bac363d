// Everything the numarq module offers; callers include this one header.
#pragma once

