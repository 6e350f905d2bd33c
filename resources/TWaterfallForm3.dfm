object WaterfallForm3: TWaterfallForm3
  Left = 0
  Top = 0
  BorderStyle = bsSizeable
  Caption = 'Waterfall Display 3'
  ClientHeight = 400
  ClientWidth = 640
  Color = clBtnFace
  Position = poDesktopCenter
  Visible = False
end
