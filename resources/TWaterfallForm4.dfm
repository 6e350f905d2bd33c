object WaterfallForm4: TWaterfallForm4
  Left = 0
  Top = 0
  BorderStyle = bsSizeable
  Caption = 'Waterfall Display 4'
  ClientHeight = 400
  ClientWidth = 640
  Color = clBtnFace
  Position = poDesktopCenter
  Visible = False
end
